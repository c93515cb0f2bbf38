<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>FrmWireTools</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>导线换算程序</source>
        <translation>Wire Calculator</translation>
    </message>
    <message>
        <source>祝您工作更轻松！谢谢您的使用！再见！</source>
        <translation>May your work be easier! Thank you for using this program! Goodbye!</translation>
    </message>
    <message>
        <source>现在是：</source>
        <translation>Now: </translation>
    </message>
    <message>
        <source>让您提升10倍工作效率的好帮手！Vorlani专家系统----真正省时、省事、省人的变压器专家系统！</source>
        <translation>Your helper for ten times the productivity! Vorlani Expert System — the transformer expert system that truly saves time, effort and staff!</translation>
    </message>
    <message>
        <source>让使用者工作更轻松，让经营者经营更省心更放心-----是我们Grelk人不断追求的目标！</source>
        <translation>Easier work for users, fewer worries and more confidence for managers: that is the goal we at Grelk never stop pursuing!</translation>
    </message>
    <message>
        <source> 24小时咨询手机:</source>
        <translation>24-hour hotline, mobile: </translation>
    </message>
    <message>
        <source> 电话:</source>
        <translation>; Tel: </translation>
    </message>
    <message>
        <source> 传真:</source>
        <translation>; Fax: </translation>
    </message>
    <message>
        <source>,</source>
        <translation>, </translation>
    </message>
    <message>
        <source>电话:</source>
        <translation>Tel: </translation>
    </message>
    <message>
        <source>铜线</source>
        <translation>Copper wire</translation>
    </message>
    <message>
        <source>铜包铝线 10A 10H</source>
        <translation>CCA 10A 10H</translation>
    </message>
    <message>
        <source>铜包铝线 15A 15H</source>
        <translation>CCA 15A 15H</translation>
    </message>
    <message>
        <source>打印失败：</source>
        <translation>Printing failed: </translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>Email: </translation>
    </message>
    <message>
        <source>手机:(0)</source>
        <translation>Mobile: (0)</translation>
    </message>
    <message>
        <source>公司地址:</source>
        <translation>Address: </translation>
    </message>
    <message>
        <source>线径mm ф</source>
        <translation>d (mm) ф</translation>
    </message>
    <message>
        <source>截面积S(mm2)</source>
        <translation>S (mm²)</translation>
    </message>
    <message>
        <source>线材</source>
        <translation>Metal</translation>
    </message>
    <message>
        <source>导体电阻Ω.M</source>
        <translation>R (Ω/m)</translation>
    </message>
    <message>
        <source>长度L(M)</source>
        <translation>L (m)</translation>
    </message>
    <message>
        <source>重量We(g)</source>
        <translation>Weight (g)</translation>
    </message>
    <message>
        <source>电阻R(Ω)</source>
        <translation>R (Ω)</translation>
    </message>
    <message>
        <source>AWG</source>
        <translation>AWG</translation>
    </message>
    <message>
        <source>股数 P</source>
        <translation>Strands P</translation>
    </message>
    <message>
        <source>厚度(mm)</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>宽度(mm)</source>
        <translation>Width (mm)</translation>
    </message>
    <message>
        <source>频率KHz</source>
        <translation>f (kHz)</translation>
    </message>
    <message>
        <source>趋表深度mm</source>
        <translation>Depth (mm)</translation>
    </message>
    <message>
        <source>最大线径及厚度</source>
        <translation>Max d/t (mm)</translation>
    </message>
    <message>
        <source>趋表效应</source>
        <translation>Skin effect</translation>
    </message>
    <message>
        <source>Foil</source>
        <translation>Foil</translation>
    </message>
    <message>
        <source>Litz线</source>
        <translation>Litz wire</translation>
    </message>
    <message>
        <source>漆包线</source>
        <translation>Enamelled wire</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>没有可打印的窗口。</source>
        <translation>There is no window to print.</translation>
    </message>
    <message>
        <source>没有可用的打印机。</source>
        <translation>No printer is available.</translation>
    </message>
    <message>
        <source>打印服务器“%1”在 %2 秒内没有应答。</source>
        <translation>The print server “%1” did not answer within %2 seconds.</translation>
    </message>
    <message>
        <source>打印机“%1”拒绝接受打印任务。</source>
        <translation>The printer “%1” refuses print jobs.</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受打印任务。</source>
        <translation>The printer “%1” did not accept the print job.</translation>
    </message>
    <message>
        <source>打印机“%1”没有接受打印任务（%2）。</source>
        <translation>The printer “%1” did not accept the print job (%2).</translation>
    </message>
    <message>
        <source>与打印服务器“%1”的连接中断，页面没有打印。</source>
        <translation>The connection to the print server “%1” broke off; the page was not printed.</translation>
    </message>
    <message>
        <source>打印机“%1”中止了打印任务，页面没有打印。</source>
        <translation>The printer “%1” aborted the print job; the page was not printed.</translation>
    </message>
    <message>
        <source>打印机“%1”中止了打印任务，页面没有打印（%2）。</source>
        <translation>The printer “%1” aborted the print job; the page was not printed (%2).</translation>
    </message>
    <message>
        <source>打印机“%1”上的打印任务被取消，页面没有打印。</source>
        <translation>The print job on the printer “%1” was cancelled; the page was not printed.</translation>
    </message>
    <message>
        <source>与打印服务器“%1”失去联系，无法确认页面是否已打印。</source>
        <translation>Contact with the print server “%1” was lost; whether the page was printed is unknown.</translation>
    </message>
    <message>
        <source>无法生成打印页面。</source>
        <translation>The page to print could not be made.</translation>
    </message>
    <message>
        <source>导线换算程序 作者：Zanderpol</source>
        <translation>Wire Calculator by Zanderpol</translation>
    </message>
    <message>
        <source>程序结束时页面还没有送到打印服务器，没有打印。</source>
        <translation>The program ended before the page reached the print server; the page was not printed.</translation>
    </message>
</context>
</TS>
